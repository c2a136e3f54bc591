/*
 * Fills a block with its own copy of given bytes, or empties it.
 */
#include "platform/engine/Data.h"

namespace engine {

void Data::copy(const unsigned char* bytes, size_t size) {
    if (!bytes || size == 0) {
        bytes_.clear();
        return;
    }
    bytes_.assign(bytes, bytes + size);
}

}  // namespace engine
