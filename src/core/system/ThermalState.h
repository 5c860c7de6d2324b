#pragma once

namespace pelvane {

// How hot the machine runs, from fine to throttling hard.
enum class ThermalState { nominal, fair, serious, critical };

} // namespace pelvane
