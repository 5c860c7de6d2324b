// A web page's text and its address, as a link tile fetches them to find the site's icon. The
// input is the page's address, a byte 0x01, then the page. Every candidate is an address of its
// own, the site's "/favicon.ico" among them, and an icon's file name is a plain file name.
#include "FuzzSupport.h"
#include "core/favicons/Favicon.h"

#include <QUrl>

using namespace pelvane;

namespace {

void checkFileName(const QString& url)
{
    const auto name = Favicon::cacheFileName(url);
    if (!name)
        return;
    fuzz::check(name->startsWith(QLatin1String("favicon-")) && name->endsWith(QLatin1String(".png")),
        "an icon's file name has its fixed frame", *name);
    fuzz::check(!name->contains(u'/') && *name != QLatin1String("..") && !name->contains(QChar(0)),
        "an icon's file name stays in its folder", *name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto input = fuzz::parts(fuzz::bytes(data, size), 2);
    const QString page = QString::fromUtf8(input[0]);
    const QString html = QString::fromUtf8(input[1]);

    const QList<QUrl> candidates = Favicon::candidates(html, page);
    if (const auto fallback = Favicon::fallback(page)) {
        fuzz::check(
            fallback->scheme() == QLatin1String("http") || fallback->scheme() == QLatin1String("https"),
            "the site's own icon is fetched over the web", fallback->toString());
        fuzz::check(
            candidates.contains(*fallback), "the site's own icon is a candidate", fallback->toString());
    }
    checkFileName(page);
    for (const QUrl& candidate : candidates)
        checkFileName(candidate.toString());
    // A size may be negative ("-16x16"): it only ranks its icon last.
    for (const QString& tag : Favicon::linkTags(html))
        Favicon::largestSize(Favicon::attributes(tag).value(QStringLiteral("sizes")));
    return 0;
}
