#pragma once
// Turns a stored JPEG picture (a window's background) into a panel bitmap. On a
// 256-colour display the picture is decoded straight into the merged palette with the
// JPEG library's own best-quality quantiser; on other displays in full colour.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/Bitmap.h"

// The JPEG data is missing, damaged or not a picture the decoder understands.
class EJpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes Size bytes of JPEG data at Data into Bitmap (resized to the picture's size).
// Name only labels error messages. Throws EJpegError; Bitmap is then unchanged.
void PictureToBitmap(TBitmap& Bitmap, const unsigned char* Data, size_t Size, const std::string& Name);
// The JPEG picture embedded in the executable under ResourceName.
void PictureToBitmap(TBitmap& Bitmap, const std::string& ResourceName);
// A JPEG file.
void JpegFileToBitmap(TBitmap& Bitmap, const std::string& FileName);
