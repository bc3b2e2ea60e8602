#pragma once
// What the renderer and its graphics decoding share.

namespace zpl {
// The value of a hexadecimal digit, -1 for any other character.
int ValorHex(char c);
}  // namespace zpl
