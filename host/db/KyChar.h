#pragma once

// The host's wide character: UTF-16 code units everywhere inside the program.

using KyChar = char16_t;
