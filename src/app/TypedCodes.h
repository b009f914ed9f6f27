#pragma once
// The typed brick codes: three letters typed in a row force the next brick's kind.
// Codes are read in groups of three keys counted from program start, so a stray key
// shifts every later code out of step until the count comes round again.
#include <cstdint>
#include <string>

class TTypedCodes {
 public:
  // The kind a three-letter code forces, or -1.
  static int CodeKind(const std::string& Keys);
  // Key (its low byte) was typed; answers the kind its code forces, or -1.
  int Typed(uint16_t Key);
  // The keys of the group typed so far, and how many were typed, modulo 3.
  const std::string& Keys() const { return FKeys; }
  int Count() const { return FCount; }

 private:
  std::string FKeys;
  int FCount = 0;
};
