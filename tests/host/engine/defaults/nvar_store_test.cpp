// The reader of default stores, against the generator's output and against damaged images.
#include "engine/defaults/nvar_store.h"

#include <gtest/gtest.h>

#include "tests/fake/firmware.h"
#include "tests/host/engine/defaults/nvar_records.h"
#include "uefi/board/setup_variable.h"

namespace orvo::test {
namespace {

// Looks variables up in NVAR images by name and GUID, through the one-shot GetNvarVariable and
// through NvarVariables, which takes an image once and then answers many lookups. Lookup trims the
// data and turns a missing variable into the text "absent", so an expectation compares one string.
// Some images come from the generator's seed file, with a byte flipped by Damaged where needed;
// the others are joined from hand-made records whose flags, size and body a test chooses.
constexpr EFI_GUID kGuid = SetupSettings::kGuid;

Ascii Lookup(const Bytes& image, StringView name = u"Setup", const EFI_GUID& guid = kGuid) {
  const auto data = GetNvarVariable(image, name, guid);
  return data ? Ascii(Trim(AsAscii(*data))) : "absent";
}

Bytes GeneratedStore() { return fake::ReadHostFile("fuzz_seeds/default_store/generated"); }

Bytes Damaged(Bytes image, AsciiView text) {
  // Flipping one bit of the data leaves the record's size intact, so the walk can still step past
  // it. A text that the image lacks gives npos, which at() rejects.
  image.at(AsAscii(image).find(text)) ^= 1;
  return image;
}

TEST(NvarStore, FindsTheNewestDataByNameAndTableGuid) {
  EXPECT_EQ(Lookup(GeneratedStore()), "third");
  EXPECT_EQ(Lookup(GeneratedStore(), u"Other", EFI_GLOBAL_VARIABLE), "other");
  // The variable exists, but under the global GUID: name and GUID must both match.
  EXPECT_EQ(Lookup(GeneratedStore(), u"Other"), "absent");
  EXPECT_EQ(Lookup(GeneratedStore(), u"Set"), "absent");
}

TEST(NvarStore, ABadChecksumEndsTheChainThere) {
  // Each update hides the one before it. Damage to "second" also cuts off the intact "third",
  // because the chain is followed from its head, so "first" is what remains.
  EXPECT_EQ(Lookup(Damaged(GeneratedStore(), "third")), "second");
  EXPECT_EQ(Lookup(Damaged(GeneratedStore(), "second")), "first");
  EXPECT_EQ(Lookup(Damaged(GeneratedStore(), "first")), "absent");
}

TEST(NvarStore, StepsOverDamagedRecordsOfAPlausibleSize) {
  const Bytes first = NvarHead(u"First", kGuid, {1});
  const Bytes wanted = NvarHead(u"Setup", kGuid, {'y'});
  Bytes erased = NvarRecord(0xFF, Bytes(8));
  EXPECT_EQ(Lookup(Join({first, erased, wanted})), "y");
  // The same record is stepped over behind a good one, but not at the very start of an image.
  EXPECT_EQ(Lookup(Join({erased, wanted})), "absent");
  // Offset 4 is the size field, behind the signature. A size of 3 is less than the 10-byte header,
  // so the walk cannot tell where the next record begins.
  StoreAt<uint16_t>(erased, 4, 3);
  EXPECT_EQ(Lookup(Join({first, erased, wanted})), "absent");
}

TEST(NvarStore, WhatDoesNotFitIsAbsent) {
  const Bytes named = ByteWriter().Write(kGuid).TerminatedString(u"Setup").Finish();
  const Bytes records[] = {
      NvarRecord(0x82, ByteWriter().U8(200).TerminatedAscii("Setup").View()),  // A GUID index beyond the image.
      NvarRecord(kNvarInlineHead, ByteSpan(named).first(named.size() - 2)),    // A name without its end.
      NvarRecord(kNvarInlineHead | 0x10, Join({named, {0, 0xFF, 0}})),         // An extended header beyond the record.
      NvarRecord(kNvarInlineHead | 0x10, Join({named, {0, 8, 0}})),            // One that reaches into the name.
  };
  for (const Bytes& record : records) EXPECT_EQ(Lookup(record), "absent");
  // The last two bytes give the extended header's length, itself included: 3 takes {0, 3, 0} and
  // leaves 'y' as data.
  EXPECT_EQ(Lookup(NvarRecord(kNvarInlineHead | 0x10, Join({named, {'y', 0, 3, 0}}))), "y");
}

// One walk over the image answers every later lookup as GetNvarVariable would, each from the first head that names it.
TEST(NvarStore, OneWalkFindsEachVariableOfTheImage) {
  // "Setup" has two heads under kGuid, 'a' and 'd'; the earlier one must win.
  const Bytes image = Join({NvarHead(u"Setup", kGuid, {'a'}), NvarHead(u"Setup", EFI_GLOBAL_VARIABLE, {'b'}),
                            NvarHead(u"Other", kGuid, {'c'}), NvarHead(u"Setup", kGuid, {'d'})});
  const NvarVariables variables(image);
  const auto find = [&](StringView name, const EFI_GUID& guid) {
    const auto data = variables.Find(name, guid);
    EXPECT_EQ(data.has_value(), GetNvarVariable(image, name, guid).has_value());
    return data ? Ascii(AsAscii(*data)) : "absent";
  };
  EXPECT_EQ(find(u"Other", kGuid), "c");
  EXPECT_EQ(find(u"Setup", kGuid), "a");
  EXPECT_EQ(find(u"Setup", EFI_GLOBAL_VARIABLE), "b");
  EXPECT_EQ(find(u"Other", EFI_GLOBAL_VARIABLE), "absent");
  Bytes damaged = image;
  // Breaks the signature of the first record.
  damaged[0] ^= 1;
  EXPECT_EQ(NvarVariables(damaged).Find(u"Other", kGuid), std::nullopt) << "an image without a first record";

  const Bytes store = GeneratedStore();
  const NvarVariables generated(store);
  EXPECT_EQ(Trim(AsAscii(*generated.Find(u"Setup", kGuid))), "third");
  EXPECT_EQ(Trim(AsAscii(*generated.Find(u"Other", EFI_GLOBAL_VARIABLE))), "other");
}

}  // namespace
}  // namespace orvo::test
