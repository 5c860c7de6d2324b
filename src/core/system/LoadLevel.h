#pragma once

namespace pelvane {

// A three-step scale of how loaded something is: processor, memory, a volume, a battery.
enum class LoadLevel { normal, elevated, critical };

// The level of a used fraction: at least 0.9 is critical, at least 0.7 elevated; anything lower,
// and a value that is not a number, is normal.
constexpr LoadLevel loadLevel(double fraction)
{
    if (fraction >= 0.9)
        return LoadLevel::critical;
    if (fraction >= 0.7)
        return LoadLevel::elevated;
    return LoadLevel::normal;
}

} // namespace pelvane
