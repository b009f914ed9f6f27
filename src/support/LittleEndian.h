#pragma once
// Reading and writing the little-endian numbers of the program's files (top scores,
// recordings, bitmaps, cursors), byte by byte whatever the machine's own order.
#include <cstdint>
#include <string>

inline uint16_t ReadLe16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | P[1] << 8); }

inline uint32_t ReadLe32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 | static_cast<uint32_t>(P[2]) << 16 |
         static_cast<uint32_t>(P[3]) << 24;
}

inline int32_t ReadLeInt32(const uint8_t* P) { return static_cast<int32_t>(ReadLe32(P)); }

inline void WriteLe16(uint8_t* P, uint16_t Value) {
  P[0] = static_cast<uint8_t>(Value);
  P[1] = static_cast<uint8_t>(Value >> 8);
}

inline void WriteLe32(uint8_t* P, uint32_t Value) {
  WriteLe16(P, static_cast<uint16_t>(Value));
  WriteLe16(P + 2, static_cast<uint16_t>(Value >> 16));
}

// The same numbers put at the end of a file's bytes as they are written.
inline void AppendLe16(std::string& Out, uint16_t Value) {
  uint8_t Bytes[2];
  WriteLe16(Bytes, Value);
  Out.append(reinterpret_cast<const char*>(Bytes), sizeof Bytes);
}

inline void AppendLe32(std::string& Out, uint32_t Value) {
  uint8_t Bytes[4];
  WriteLe32(Bytes, Value);
  Out.append(reinterpret_cast<const char*>(Bytes), sizeof Bytes);
}
