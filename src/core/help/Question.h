#pragma once

#include <QLatin1String>

namespace pelvane {

// One question of the Help tab with its answer; `id` is what the page remembers of an open row.
// Both texts are English translation keys shown through localized().
struct Question {
    QLatin1String id;
    const char* question;
    const char* answer;
};

} // namespace pelvane
