#pragma once

#include <cstddef>

// Base64 with the standard alphabet. Bytes outside the alphabet (line breaks,
// spaces) are skipped and the first '=' ends the input. Returns the number of
// errors (0 or 1); the output buffer must hold length * 3 / 4 + 1 bytes.
int base64Decode(const unsigned char* input, size_t length, unsigned char* output,
                 size_t& outLength);

// Allocates the output with malloc and decodes into it. Returns the decoded
// length; on an error the buffer is freed, *output is null and 0 comes back.
// The caller frees the buffer.
size_t Base64Utils(const unsigned char* input, size_t length, unsigned char** output);
