#pragma once
// MD5 digests (RFC 1321) as 32 lowercase hex digits: incrementally (start, add, finish), of a
// buffer, or of a whole file read through the file utilities.
#include <cstddef>
#include <string>

struct evp_md_ctx_st;

namespace engine {

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    // Starts a new digest, dropping whatever was added before.
    void start();
    void add(const void* bytes, size_t size);
    // The digest of everything added since start(); the next add() begins a new digest.
    std::string finish();

    static std::string ofBuffer(const void* bytes, size_t size);
    // Empty text when the file does not exist; an existing empty file has the digest of no bytes.
    static std::string ofFile(const std::string& path);

private:
    evp_md_ctx_st* context_;
    bool started_ = false;
};

}  // namespace engine
