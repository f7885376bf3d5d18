// The engine reads and writes its files through the base library's bounds-checked
// little-endian reader and byte sinks; these names keep engine code short.
#pragma once

#include "base/byte_io.h"

namespace plinket {

using quavrel::base::BadLength;
using quavrel::base::ByteReader;
using quavrel::base::ByteSink;
using quavrel::base::FileSink;
using quavrel::base::ReadFault;
using quavrel::base::ShortRead;
using quavrel::base::VectorSink;

}  // namespace plinket
