// The binary send of every request record of the request catalogue: one explicit instance per
// record (a record sent under several codes has one), from the list that the build writes out
// of net/RequestCatalogue.inc.
#include "net/SendBinaryRequestone.h"

#include "net/request_record_headers.h"

#define CLUBSIM_REQUEST_RECORD(record)                                                             \
    template void QuorvelLib::Scene::sendBinaryRequestone<::clubsim::transport::record::Request*>( \
        int, ::clubsim::transport::record::Request*, void*);
#include "net/request_records.inc"
#undef CLUBSIM_REQUEST_RECORD
