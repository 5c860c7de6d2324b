// "pelvane://" links as another program hands them over: a link parsed, written again in its plain
// form, parses to the same request.
#include "FuzzSupport.h"
#include "core/links/PelvaneURL.h"

#include <QUrl>

using namespace pelvane;

namespace {

QString written(const PelvaneURL& link)
{
    switch (link.action) {
    case PelvaneURL::Action::next:
        return QStringLiteral("pelvane://next");
    case PelvaneURL::Action::previous:
        return QStringLiteral("pelvane://previous");
    case PelvaneURL::Action::profile:
        break;
    }
    return QStringLiteral("pelvane://profile/") + QString::fromLatin1(QUrl::toPercentEncoding(link.profile));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const auto link = PelvaneURL::parse(text);
    if (!link)
        return 0;
    const QString again = written(*link);
    const auto reparsed = PelvaneURL::parse(again);
    fuzz::check(reparsed.has_value(), "a link written again parses", again);
    fuzz::check(
        *reparsed == *link, "a link written again asks the same", text + QStringLiteral(" -> ") + again);
    return 0;
}
