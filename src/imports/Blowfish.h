#pragma once

// The Blowfish block cipher (64-bit blocks, 16 rounds, keys of variable length) in ECB mode
// over a whole byte block, with the pad rule of the encrypted student-data files: a text whose
// length is no multiple of 8 gets n = 1..7 bytes of value n; decryption drops as many bytes
// as a last byte of 1..7 says. Words are read and written big-endian.

#include <QByteArray>
#include <array>
#include <cstdint>

namespace BlowfishHelper {

// The published initial P-array and S-boxes (the hex digits of pi).
extern const std::array<std::uint32_t, 18> kInitialP;
extern const std::array<std::array<std::uint32_t, 256>, 4> kInitialS;

}  // namespace BlowfishHelper

class Blowfish {
  public:
    // The error of Decrypt on a damaged block; the only text there is for it.
    static constexpr const char* kNotMultipleOf8 =
        "The input should be a multiple of 8 bytes. The data has been corrupted!";

    // Tables stay zero until a key is assigned.
    Blowfish() = default;

    // Derives P and S anew from the initial tables, so nothing of an earlier key survives.
    // The key is used cyclically over the 72 bytes of the P-array; bytes past the 72nd have no
    // effect. An empty key is refused with std::invalid_argument.
    void Key(const QByteArray& key);

    // Pads (see above) and encrypts every 8-byte block in place.
    void Encrypt(QByteArray& block) const;
    // Decrypts every 8-byte block in place, then drops the pad that the last byte announces.
    // A block whose size is no multiple of 8 is refused with std::runtime_error before anything
    // changes. An empty block stays empty.
    void Decrypt(QByteArray& block) const;

    std::array<std::uint32_t, 18> P{};
    std::array<std::array<std::uint32_t, 256>, 4> S{};

  private:
    std::uint32_t F(std::uint32_t x) const;
    void EncryptLong(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptLong(std::uint32_t& left, std::uint32_t& right) const;
};
