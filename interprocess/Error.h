#pragma once

#include <boost/interprocess/exceptions.hpp>

namespace telk::interprocess {

// What every operation of this folder throws.
using Error = boost::interprocess::interprocess_exception;

inline bool IsNotFound(const Error& error) {
    return error.get_error_code() == boost::interprocess::not_found_error;
}

// Another process was quicker to create the object.
inline bool IsAlreadyThere(const Error& error) {
    return error.get_error_code() == boost::interprocess::already_exists_error;
}

}  // namespace telk::interprocess
