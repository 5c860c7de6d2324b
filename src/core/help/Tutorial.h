#pragma once

#include <QLatin1String>
#include <QList>

namespace pelvane {

// One how-to of the Help tab: a card with a symbol, a title and numbered steps. The title and the
// steps are English texts that serve as translation keys; views show them through localized().
struct Tutorial {
    QLatin1String id;
    QLatin1String symbol;
    const char* title;
    QList<const char*> steps;
};

} // namespace pelvane
