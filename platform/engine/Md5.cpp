/*
 * Computes digests through an OpenSSL context owned by each object. started_ marks an open digest:
 * add() and finish() open one when needed, and finish() closes it.
 */
#include "platform/engine/Md5.h"

#include <openssl/evp.h>

#include "platform/engine/FileUtils.h"

namespace engine {

Md5::Md5() : context_(EVP_MD_CTX_new()) {}

Md5::~Md5() {
    EVP_MD_CTX_free(context_);
}

void Md5::start() {
    started_ = EVP_DigestInit_ex(context_, EVP_md5(), nullptr) == 1;
}

void Md5::add(const void* bytes, size_t size) {
    if (!started_) start();
    // Null or empty input leaves the digest as it was, so an empty buffer gives the digest of no
    // bytes.
    if (bytes && size > 0) EVP_DigestUpdate(context_, bytes, size);
}

std::string Md5::finish() {
    if (!started_) start();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest, &length);
    // The context has been finalised, so the next add() must initialise it again.
    started_ = false;
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xa7 becomes "a7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string Md5::ofBuffer(const void* bytes, size_t size) {
    Md5 md5;
    md5.start();
    md5.add(bytes, size);
    return md5.finish();
}

std::string Md5::ofFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return "";
    const Data data = files->getDataFromFile(path);
    return ofBuffer(data.getBytes(), data.getSize());
}

}  // namespace engine
