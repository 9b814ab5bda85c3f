#pragma once

#include <string>

// The window's title as a user reads it, typed here rather than taken from
// the program's texts, so that the tests of the running programs and the
// release check what the texts make against what they should say.
inline const std::string latin1Title = "T\xF3picos em Computa\xE7\xE3o Gr\xE1"
                                       "fica - Teste com STENCIL Buffer.";
inline const std::string utf8Title = u8"Tópicos em Computação Gráfica - Teste com STENCIL Buffer.";
