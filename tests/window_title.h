#pragma once

#include <string>

// The window's title as the end-to-end tests expect to read it, typed here
// rather than taken from the program's texts, so that a wrong title there
// fails: WM_NAME in Latin-1, _NET_WM_NAME (and the page's title) in UTF-8.
inline const std::string latin1Title = "T\xF3picos em Computa\xE7\xE3o Gr\xE1"
                                       "fica - Teste com STENCIL Buffer.";
inline const std::string utf8Title = u8"Tópicos em Computação Gráfica - Teste com STENCIL Buffer.";
