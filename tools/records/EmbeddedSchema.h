#pragma once
// The IDL descriptions built into the record library: one document per IDL file of the model,
// protocol and framework record libraries, as `thrift --gen xml` wrote it at build time.
#include <vector>

namespace tools::records {

struct SchemaDocument {
    const char* module;  // the IDL file's base name, which other files' type references use
    const char* xml;
};

const std::vector<SchemaDocument>& embeddedSchemaDocuments();

}  // namespace tools::records
