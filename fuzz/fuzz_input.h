// The input layout shared by the fuzz targets that read a structured file. The first byte is
// the mode: odd, the rest of the input is the file as it is (the seeds cut from data.bin
// start with kAsIs); even, the rest patches a small valid file of the target's own, so the
// counts and lengths deep inside it are reached without the fuzzer first finding the layout.
// Patches are (offset low, offset high, value) triples; one or two bytes left over cut the
// file to (that byte modulo its size + 1). The file always lies in a buffer of its exact
// size, so AddressSanitizer sees a read one byte past its end.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/types.h"

namespace fuzz {

/// The mode byte of an input that is the file itself.
constexpr u8 kAsIs = 1;

/// The file an input stands for (see above).
class FuzzInput {
public:
    FuzzInput(const u8* input, size_t inputSize, const std::vector<u8>& valid) {
        if (inputSize == 0) return;
        if (input[0] & 1) {
            take(input + 1, inputSize - 1);
            return;
        }
        std::vector<u8> bytes = valid;
        size_t i = 1;
        for (; i + 2 < inputSize && !bytes.empty(); i += 3)
            bytes[(size_t{input[i]} | (size_t{input[i + 1]} << 8)) % bytes.size()] = input[i + 2];
        if (i < inputSize) bytes.resize(input[i] % (bytes.size() + 1));
        take(bytes.data(), bytes.size());
    }

    /// The file's bytes (null when it is empty).
    const u8* data() const { return bytes_.get(); }
    /// The file's length.
    size_t size() const { return size_; }
    /// False for an empty input, which stands for no file at all.
    explicit operator bool() const { return present_; }

private:
    void take(const u8* from, size_t n) {
        present_ = true;
        size_ = n;
        if (n == 0) return;
        bytes_ = std::make_unique<u8[]>(n);
        std::memcpy(bytes_.get(), from, n);
    }

    std::unique_ptr<u8[]> bytes_;
    size_t size_ = 0;
    bool present_ = false;
};

} // namespace fuzz
