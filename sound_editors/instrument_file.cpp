#include "sound_editors/instrument_file.h"

#include <new>

#include "engine/song_file.h"

namespace quavrel::sound_editors {
namespace {

using plinket::Instrument;
using plinket::InstrumentRecord;

// A 1234 record's bytes 444..511 mean nothing; its sample, if any, plays whole.
// Then it is a record of the current layout.
void UpgradeOldRecord(Instrument& ins) {
  ins.version = plinket::kInstrumentVersion;
  plinket::ClearSampleFields(ins);
  if (ins.sampleDataFlag != 0) {
    ins.sampleStart = 0;
    ins.sampleLoopStart = 0;
    ins.sampleEnd = ins.sampleSize / 2 - 1;
  }
}

// What every loaded instrument becomes before it joins the song.
void MakeLoadable(Instrument& ins, bool oldLayout) {
  if (oldLayout) UpgradeOldRecord(ins);
  ins.sampleShare = 0;
  plinket::ClampInstrumentFields(ins);
}

}  // namespace

InstrumentFileResult ReadInstrumentFile(std::span<const std::uint8_t> bytes, Instrument& out) {
  if (bytes.size() < sizeof(InstrumentRecord)) return InstrumentFileResult::ReadError;
  const auto head = plinket::ByteReader(bytes).ReadRecord<InstrumentRecord>();
  if (head.version != plinket::kInstrumentVersion && head.version != plinket::kOldInstrumentVersion)
    return InstrumentFileResult::WrongVersion;
  const bool oldLayout = head.version == plinket::kOldInstrumentVersion;
  InstrumentFileResult result = InstrumentFileResult::Loaded;
  try {
    plinket::ByteReader in(bytes);
    out = plinket::ReadInstrument(in);  // the record and, when flagged, its sample data
  } catch (const plinket::ReadFault&) {
    return InstrumentFileResult::ReadError;
  } catch (const std::bad_alloc&) {
    out = Instrument{};
    static_cast<InstrumentRecord&>(out) = head;
    result = InstrumentFileResult::NoMemoryForSample;
  }
  MakeLoadable(out, oldLayout);
  return result;
}

bool WriteInstrumentFile(const Instrument& instrument, plinket::ByteSink& sink) {
  Instrument current = instrument;
  current.version = plinket::kInstrumentVersion;
  return plinket::WriteInstrument(current, sink);
}

}  // namespace quavrel::sound_editors
