#pragma once

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// Takes a flag "NAME=VALUE" of the program's own (say "--events=") out of the arguments, which then go to
// the benchmark library; answers the VALUE given last, none when the flag is not given.
inline std::optional<std::string> TakeFlag(int& argc, char** argv, const char* name)
{
    const size_t length = std::strlen(name);
    std::optional<std::string> value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) == 0)
            value = std::string(argv[i] + length);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

// The same for a count: fallback when the flag is not given.
inline int TakeCountFlag(int& argc, char** argv, const char* name, int fallback)
{
    const std::optional<std::string> value = TakeFlag(argc, argv, name);
    return value ? std::atoi(value->c_str()) : fallback;
}
