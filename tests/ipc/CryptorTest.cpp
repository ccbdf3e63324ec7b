/*
 * Checks the channel's encryption against a result computed outside this code, then by round trips
 * around the block size, and last with input it must refuse. Refusal means an empty result and a
 * log line, not an exception. Because a wrong but symmetrical cipher would pass the round trips,
 * only the known answer shows that other programs can read the data.
 */
#include <gmock/gmock.h>

#include "config/ChannelKeys.h"
#include "ipc/Cryptor.h"
#include "tests/ipc/ChannelFakes.h"

namespace telk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Takes two digits for each byte, so the text needs an even number of them.
Bytes FromHex(const std::string& digits) {
    Bytes bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The material that yields this key, whatever the build's keys are.
Bytes MaterialFor(Bytes key) {
    for (size_t i = 0; i < key.size(); ++i) {
        // XOR undoes itself: applying the same channel key to the result once more gives the
        // wanted key.
        key[i] ^= config::kFirstChannelKey[i];
    }
    return key;
}

class Cryptor : public testing::Test {
protected:
    ChannelLog log;
    CCryptor cryptor{MaterialFor(FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4")),
                     log.adapter};
    // 24 bytes, so the padding fills the second block and the cipher text has 32.
    const Bytes plainText = ToBytes("Sixteen bytes...and five");
    // From `openssl enc -aes-256-cbc` with that key and a zero initialisation vector.
    const Bytes cipherText = FromHex("3438ffedbec1787b85ac97d3c91e059e85886654daa70a3bec004a7af98c4686");
};

TEST_F(Cryptor, AgreesWithAKnownAnswer) {
    EXPECT_EQ(cryptor.EncryptData(plainText), cipherText);
    EXPECT_EQ(cryptor.DecryptData(cipherText), plainText);
    EXPECT_THAT(log.All(), ElementsAre("Info: Encryption Success, Bytes encrypted : 32",
                                       "Info: Decryption success, Bytes decrypted : 24"));
}

TEST_F(Cryptor, PadsToTheNextWholeBlock) {
    // A text that fills its last block still gets padding, a whole block of it: 16 becomes 32, and
    // 1008, which is 63 blocks, becomes 1024.
    for (const auto& [size, padded] : {std::pair{1, 16U}, {16, 32U}, {1007, 1008U}, {1008, 1024U}}) {
        const Bytes text(size, 'x');
        const auto encrypted = cryptor.EncryptData(text);
        EXPECT_EQ(encrypted.size(), padded);
        EXPECT_EQ(cryptor.DecryptData(encrypted), text);
    }
}

TEST_F(Cryptor, GivesNothingForWhatItCannotTake) {
    EXPECT_THAT(cryptor.EncryptData({}), IsEmpty());
    EXPECT_THAT(cryptor.DecryptData({}), IsEmpty());
    // 17 bytes are no multiple of the block size of 16.
    EXPECT_THAT(cryptor.DecryptData({cipherText.begin(), cipherText.begin() + 17}), IsEmpty());
    // A whole block, but one without padding.
    EXPECT_THAT(cryptor.DecryptData({cipherText.begin(), cipherText.begin() + 16}), IsEmpty());
    EXPECT_THAT(log.All(), ElementsAre("Info: Data is empty to encrypt", "Info: Data is empty to decrypt",
                                       "Info: Decryption Failure", "Info: Decryption Failure"));
}

}  // namespace
}  // namespace telk::test
