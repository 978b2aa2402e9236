#pragma once
// One colour span over the text: the bytes nStart..nEnd (inclusive; nEnd = nStart - 1 for an
// empty span) drawn in clrText, a colour 0x00BBGGRR.

#include <cstdint>

struct SYNTOBJ {
  int32_t nStart;
  int32_t nEnd;
  uint32_t clrText;

  friend bool operator==(const SYNTOBJ&, const SYNTOBJ&) = default;
};
