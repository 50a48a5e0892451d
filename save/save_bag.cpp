/*
 * Encodes a bag of four typed maps into a byte layout, decodes it again and moves it to and from
 * disk. toBytes and fromBytes mirror each other step by step: header, then the maps in one fixed
 * order, with a ClassesSeen passed through all four because some markers occur once per file.
 * ByteOut and ByteIn handle the single values, and ByteIn reports a fault by throwing BadBagData,
 * which fromBytes turns into false. Nothing in the bytes names a map or a type, so a change to the
 * order on one side must be made on the other as well.
 */
#include "save/save_bag.h"

#include <boost/crc.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <unistd.h>

namespace {

// The array also holds a terminating zero; the separate length of 22 keeps it out of the file and
// out of the comparison.
const char kSignature[] = "serialization::archive";
constexpr u32 kSignatureLength = 22;
constexpr u8 kLibraryVersion = 7;

// Thrown inside the decoder on any fault; caught once in fromBytes.
struct BadBagData {};

// Appends the little-endian layout to a byte buffer.
class ByteOut {
public:
    explicit ByteOut(std::vector<u8>& bytes) : bytes_(bytes) {}

    void u8v(u8 value) { bytes_.push_back(value); }
    void u32v(u32 value) {
        // Lowest byte first, whatever the machine's own order: 22 becomes 16 00 00 00 in hex.
        for (int i = 0; i < 4; ++i) bytes_.push_back(u8(value >> (8 * i)));
    }
    void s32v(s32 value) { u32v(u32(value)); }
    void classInfo() {
        u8v(0);
        u8v(0);
    }
    void string(const std::string& s) {
        u32v(u32(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

private:
    std::vector<u8>& bytes_;
};

// Reads the little-endian layout; every read checks the bytes left first.
class ByteIn {
public:
    ByteIn(const u8* data, std::size_t size) : data_(data), size_(size) {}

    // Cannot wrap below zero, as pos_ moves only after need has shown that the bytes are there.
    u64 left() const { return u64(size_) - u64(pos_); }
    void need(u64 count) const {
        if (count > left()) throw BadBagData{};
    }
    u8 u8v() {
        need(1);
        return data_[pos_++];
    }
    u32 u32v() {
        need(4);
        u32 value =
            u32(data_[pos_]) | u32(data_[pos_ + 1]) << 8 | u32(data_[pos_ + 2]) << 16 | u32(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return value;
    }
    s32 s32v() { return s32(u32v()); }
    // The game only ever writes tracking 0 and class version 0; anything else is a layout
    // this reader does not know.
    void classInfo() {
        if (u8v() != 0 || u8v() != 0) throw BadBagData{};
    }
    // A count of items that each take at least minBytes must fit in what is left.
    u32 count(u64 minBytes) {
        u32 n = u32v();
        // The product is taken in 64 bits: a count of 0x40000000 with 4 bytes each gives
        // 0x100000000, where 32 bits would give 0 and pass.
        need(u64(n) * minBytes);
        return n;
    }
    std::string string() {
        u32 length = count(1);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return s;
    }
    bool bytesEqual(const char* expected, u32 length) {
        need(length);
        bool same = std::memcmp(data_ + pos_, expected, length) == 0;
        pos_ += length;
        return same;
    }

private:
    const u8* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Which class information the file has already carried.
struct ClassesSeen {
    // Set by the first vector of the type, even an empty one. One object must serve the whole
    // file, or the marker would be written or expected again.
    bool intVector = false;
    bool stringVector = false;
};

void writeValue(ByteOut& out, ClassesSeen&, s32 value) { out.s32v(value); }
void writeValue(ByteOut& out, ClassesSeen&, const std::string& value) { out.string(value); }
void writeValue(ByteOut& out, ClassesSeen& seen, const std::vector<s32>& value) {
    // The first {1, 2} in the file takes 2 + 4 + 8 = 14 bytes, a second one 12.
    if (!seen.intVector) out.classInfo();
    seen.intVector = true;
    out.u32v(u32(value.size()));
    for (s32 v : value) out.s32v(v);
}
void writeValue(ByteOut& out, ClassesSeen& seen, const std::vector<std::string>& value) {
    if (!seen.stringVector) out.classInfo();
    seen.stringVector = true;
    out.u32v(u32(value.size()));
    out.u32v(0);
    for (const std::string& s : value) out.string(s);
}

template <class Value>
void writeMap(ByteOut& out, ClassesSeen& seen, const std::map<u32, Value>& map) {
    out.classInfo();
    out.u32v(u32(map.size()));
    out.u32v(0);
    bool first = true;
    for (const auto& [key, value] : map) {
        // The pair marker depends on there being an entry: an empty map takes 2 + 4 + 4 = 10 bytes
        // and carries none.
        if (first) out.classInfo();
        first = false;
        out.u32v(key);
        writeValue(out, seen, value);
    }
}

// The fewest bytes one entry of each map can take (key plus the smallest value).
constexpr u64 kMinIntEntry = 4 + 4;
constexpr u64 kMinIntVectorEntry = 4 + 4;
constexpr u64 kMinStringEntry = 4 + 4;
// Key, count and item-version word. Class markers are left out, since only some entries carry them
// and a minimum must not be too high.
constexpr u64 kMinStringVectorEntry = 4 + 4 + 4;

void readValue(ByteIn& in, ClassesSeen&, s32& value) { value = in.s32v(); }
void readValue(ByteIn& in, ClassesSeen&, std::string& value) { value = in.string(); }
void readValue(ByteIn& in, ClassesSeen& seen, std::vector<s32>& value) {
    if (!seen.intVector) in.classInfo();
    seen.intVector = true;
    // Checked before reserve, so a damaged count cannot ask for more elements than the remaining
    // bytes could hold.
    u32 n = in.count(4);
    value.reserve(n);
    for (u32 i = 0; i < n; ++i) value.push_back(in.s32v());
}
void readValue(ByteIn& in, ClassesSeen& seen, std::vector<std::string>& value) {
    if (!seen.stringVector) in.classInfo();
    seen.stringVector = true;
    u32 n = in.u32v();
    in.need(4 + u64(n) * 4); // the item-version word, then at least a length per string
    in.u32v();               // item version: carries nothing for strings
    value.reserve(n);
    for (u32 i = 0; i < n; ++i) value.push_back(in.string());
}

template <class Value>
void readMap(ByteIn& in, ClassesSeen& seen, std::map<u32, Value>& map, u64 minEntry) {
    map.clear();
    in.classInfo();
    u32 n = in.u32v();
    in.need(4 + u64(n) * minEntry); // the item-version word, then the entries
    in.u32v();                      // item version of the entries: no effect on the layout
    for (u32 i = 0; i < n; ++i) {
        if (i == 0) in.classInfo();
        u32 key = in.u32v();
        Value value{};
        readValue(in, seen, value);
        map.emplace(key, std::move(value)); // a repeated key keeps its first value
    }
}

} // namespace

// A new map member would have to be added here and in empty, sameContents, toBytes and fromBytes.
SaveBag& SaveBag::operator=(const SaveBag& other) {
    if (this == &other) return *this;
    intMap = other.intMap;
    intVectorMap = other.intVectorMap;
    stringMap = other.stringMap;
    stringVectorMap = other.stringVectorMap;
    return *this;
}

u32 SaveBag::keyOf(const std::string& name) {
    boost::crc_32_type crc;
    // The bytes go in without a terminating zero; "123456789" gives 0xCBF43926, the usual check
    // value for this CRC.
    crc.process_bytes(name.data(), name.size());
    return crc.checksum();
}

s32 SaveBag::getInt(const std::string& name) const {
    auto it = intMap.find(keyOf(name));
    return it == intMap.end() ? 0 : it->second;
}

const std::string& SaveBag::getString(const std::string& name) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    auto it = stringMap.find(keyOf(name));
    return it == stringMap.end() ? none : it->second;
}

// The pointer leads into the map and goes stale when that entry is erased or the map cleared.
const std::vector<s32>* SaveBag::findIntVector(const std::string& name) const {
    auto it = intVectorMap.find(keyOf(name));
    return it == intVectorMap.end() ? nullptr : &it->second;
}

const std::vector<std::string>* SaveBag::findStringVector(const std::string& name) const {
    auto it = stringVectorMap.find(keyOf(name));
    return it == stringVectorMap.end() ? nullptr : &it->second;
}

const std::vector<s32>& SaveBag::getIntVector(const std::string& name) const {
    static const std::vector<s32> none;
    const std::vector<s32>* found = findIntVector(name);
    return found ? *found : none;
}

const std::vector<std::string>& SaveBag::getStringVector(const std::string& name) const {
    static const std::vector<std::string> none;
    const std::vector<std::string>* found = findStringVector(name);
    return found ? *found : none;
}

bool SaveBag::empty() const {
    return intMap.empty() && intVectorMap.empty() && stringMap.empty() && stringVectorMap.empty();
}

bool SaveBag::sameContents(const SaveBag& other) const {
    return intMap == other.intMap && intVectorMap == other.intVectorMap && stringMap == other.stringMap &&
           stringVectorMap == other.stringVectorMap;
}

std::vector<u8> SaveBag::toBytes() const {
    std::vector<u8> bytes;
    // The header alone is 35 bytes; reserving it up front also keeps GCC 12's inliner from
    // misjudging the growing buffer's size (-Wstringop-overflow on the first inserts).
    bytes.reserve(64);
    ByteOut out(bytes);
    out.u32v(kSignatureLength);
    bytes.insert(bytes.end(), kSignature, kSignature + kSignatureLength);
    out.u8v(kLibraryVersion);
    out.u8v(4);
    out.u8v(4);
    out.u8v(4);
    out.u8v(8);
    out.s32v(1);
    ClassesSeen seen;
    writeMap(out, seen, intMap);
    writeMap(out, seen, intVectorMap);
    writeMap(out, seen, stringMap);
    writeMap(out, seen, stringVectorMap);
    return bytes;
}

bool SaveBag::fromBytes(const u8* data, std::size_t size) {
    try {
        ByteIn in(data, size);
        if (in.u32v() != kSignatureLength || !in.bytesEqual(kSignature, kSignatureLength)) throw BadBagData{};
        // Lower library versions pass and higher ones are refused; toBytes writes exactly this
        // one.
        if (in.u8v() > kLibraryVersion) throw BadBagData{};
        const u8 sizes[4] = {4, 4, 4, 8};
        for (u8 expected : sizes)
            if (in.u8v() != expected) throw BadBagData{};
        if (in.s32v() != 1) throw BadBagData{};
        ClassesSeen seen;
        // These calls fill the bag's own maps directly, so a fault in the third leaves the first
        // two filled until the clears below.
        readMap(in, seen, intMap, kMinIntEntry);
        readMap(in, seen, intVectorMap, kMinIntVectorEntry);
        readMap(in, seen, stringMap, kMinStringEntry);
        readMap(in, seen, stringVectorMap, kMinStringVectorEntry);
        return true;
    } catch (const BadBagData&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    intMap.clear();
    intVectorMap.clear();
    stringMap.clear();
    stringVectorMap.clear();
    return false;
}

SaveBag::LoadResult SaveBag::load(const std::filesystem::path& path) {
    // loadFailed starts out true, so each early return below reports a failure.
    LoadResult result;
    std::ifstream file(path, std::ios::binary);
    if (!file.good()) {
        std::printf("IOS Fail");
        std::fflush(stdout);
        return result;
    }
    std::vector<u8> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return result; // a file too big to hold (or a read error) is a failed load
    }
    if (file.bad()) return result;
    // An empty file fails at the read of the signature length, before data is touched.
    result.loadFailed = !result.bag.fromBytes(bytes.data(), bytes.size());
    return result;
}

bool SaveBag::writeFile(const std::filesystem::path& path) const {
    std::vector<u8> bytes;
    try {
        bytes = toBytes();
    } catch (const std::exception&) {
        return false;
    }
    const std::string target = path.string();
    // A rename replaces the target in one step only within one filesystem, hence the shared
    // folder. O_TRUNC below discards what an interrupted write left behind.
    const std::string temporary = target + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        // A write may take only part: if 50 of 85 bytes go through, the next call starts at offset
        // 50 with 35 left. EINTR just repeats the call.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += std::size_t(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Runs even after a failed write, to give the descriptor back; its own error also stops the
    // rename.
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

SaveBagWriter::SaveBagWriter(const std::filesystem::path& path) : path_(path) {}

// The body runs before the maps and path_ are destroyed, so both are still whole here. An
// exception leaving a destructor would normally end the program, hence the catch-all.
SaveBagWriter::~SaveBagWriter() {
    try {
        writeFile(path_);
    } catch (...) {
        // Writing reports nothing; the game goes on with the old file.
    }
}
