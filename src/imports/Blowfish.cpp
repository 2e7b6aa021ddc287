/*
 * Encrypts and decrypts byte arrays in place, block by block, with tables derived from a key. Key
 * has to run first, since both directions read P and S through EncryptLong, DecryptLong and F.
 * Encrypt and Decrypt leave the tables unchanged, so one keyed object can serve many texts.
 */
#include "imports/Blowfish.h"

#include <stdexcept>
#include <utility>

namespace {

std::uint32_t wordAt(const QByteArray& block, qsizetype at) {
    // The step through std::uint8_t keeps a byte from 0x80 on from being sign-extended over its
    // neighbours.
    const auto byte = [&](qsizetype i) { return std::uint32_t(std::uint8_t(block.at(at + i))); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

void putWord(QByteArray& block, qsizetype at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) block[at + i] = char(std::uint8_t(word >> (24 - 8 * i)));
}

// Each 8-byte block on its own (ECB): a big-endian left and right half.
template <class Step>
void eachBlock(QByteArray& block, Step step) {
    // The size has to be a multiple of 8, which both callers ensure; a shorter last block would be
    // read past its end.
    for (qsizetype at = 0; at < block.size(); at += 8) {
        std::uint32_t left = wordAt(block, at);
        std::uint32_t right = wordAt(block, at + 4);
        step(left, right);
        putWord(block, at, left);
        putWord(block, at + 4, right);
    }
}

}  // namespace

void Blowfish::Key(const QByteArray& key) {
    if (key.isEmpty()) throw std::invalid_argument("Blowfish key is empty");
    // S has to be loaded before the first EncryptLong below, because F reads it.
    S = BlowfishHelper::kInitialS;
    qsizetype j = 0;
    for (int i = 0; i < 18; ++i) {
        std::uint32_t word = 0;
        for (int k = 0; k < 4; ++k) {
            word = (word << 8) | std::uint8_t(key.at(j));
            if (++j == key.size()) j = 0;
        }
        P[i] = BlowfishHelper::kInitialP[i] ^ word;
    }
    // Each result is the next input, and EncryptLong reads the tables while they are being
    // replaced, so the order of the loops is part of the cipher. The pair runs on from P into S: 9
    // + 512 = 521 encryptions.
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    for (int i = 0; i < 18; i += 2) {
        EncryptLong(left, right);
        P[i] = left;
        P[i + 1] = right;
    }
    for (auto& box : S) {
        for (int i = 0; i < 256; i += 2) {
            EncryptLong(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

void Blowfish::Encrypt(QByteArray& block) const {
    const qsizetype rest = block.size() % 8;
    if (rest != 0) {
        // 13 bytes leave a rest of 3 missing bytes, so three bytes of value 3 bring them to 16.
        const qsizetype pad = 8 - rest;
        block.append(pad, char(pad));
    }
    eachBlock(block, [this](std::uint32_t& l, std::uint32_t& r) { EncryptLong(l, r); });
}

void Blowfish::Decrypt(QByteArray& block) const {
    if (block.size() % 8 != 0) throw std::runtime_error(kNotMultipleOf8);
    if (block.isEmpty()) return;
    eachBlock(block, [this](std::uint32_t& l, std::uint32_t& r) { DecryptLong(l, r); });
    const int last = std::uint8_t(block.back());
    if (last >= 1 && last <= 7) block.chop(last);
}

std::uint32_t Blowfish::F(std::uint32_t x) const {
    // The unsigned additions wrap modulo 2^32, as the cipher requires; add, xor, add cannot be
    // reordered.
    return ((S[0][x >> 24] + S[1][(x >> 16) & 0xFF]) ^ S[2][(x >> 8) & 0xFF]) + S[3][x & 0xFF];
}

void Blowfish::EncryptLong(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left;
    std::uint32_t r = right;
    for (int i = 0; i < 16; ++i) {
        l ^= P[i];
        r ^= F(l);
        std::swap(l, r);
    }
    // Undoes the swap of the last round, before the two remaining entries of P are applied.
    std::swap(l, r);
    r ^= P[16];
    l ^= P[17];
    left = l;
    right = r;
}

void Blowfish::DecryptLong(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left;
    std::uint32_t r = right;
    // The same rounds as in EncryptLong with P taken backwards; F needs no inverse, because
    // applying the same xor twice cancels it.
    for (int i = 17; i >= 2; --i) {
        l ^= P[i];
        r ^= F(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= P[1];
    l ^= P[0];
    left = l;
    right = r;
}
