#pragma once
// Whether a name the operator chose can be an ordinary file in a folder of this system.
#include <string_view>

namespace oxr {

// Windows's rules for one name (UTF-8): none of < > : " / \ | ? * and no control character;
// no blank or dot at its end (Windows drops them and writes under another name); and no
// device name (CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, CONIN$, CONOUT$, in any case and
// with any extension): there "nul.oxr" swallows what is written and "com1.oxr" is the serial
// port itself.
bool windows_takes_file_name(std::string_view name);

// The rules of the system the program runs on: Windows's there; elsewhere any name but "",
// ".", ".." and names holding "/" or a NUL character.
bool system_takes_file_name(std::string_view name);

}  // namespace oxr
