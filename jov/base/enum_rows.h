#pragma once

// An enumeration that has texts is written once, as a list of rows ROW(name, value), where the name is also the text:
//
//     #define JOV_COLOR_ROWS(ROW) ROW(Red, 1) ROW(Green, 2)
//     enum class color_e : std::int32_t { JOV_COLOR_ROWS(JOV_ENUMERATOR) };
//
// jov/tables/ makes the text table by expanding the same list with a ROW of its own. Two rows may share a value; the
// first of them gives that value its text.
#define JOV_ENUMERATOR(name, value) name = (value),
