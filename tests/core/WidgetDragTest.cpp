#include "core/widgets/WidgetDrag.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pelvane;

TEST(WidgetDrag, ParsesTheGalleryPayloadOnly)
{
    const struct {
        const char* text;
        std::optional<WidgetKind> kind;
        const char* style; // the style id parsed; unused when the text gives none
    } cases[] = {
        {"pelvane-widget:clock:digital", WidgetKind::clock, "digital"},
        // Empty pieces between colons are skipped.
        {"pelvane-widget::clock::digital", WidgetKind::clock, "digital"},
        {"pelvane-widget:clock:digital:", WidgetKind::clock, "digital"},
        // The focus timer travels under its stored name, never its case name.
        {"pelvane-widget:timer:standard", WidgetKind::focusTimer, "standard"},
        {"pelvane-widget:focusTimer:standard", std::nullopt, ""},
        // A style the kind does not have gives its default style.
        {"pelvane-widget:clock:bars", WidgetKind::clock, "analog"},
        {"pelvane-widget:clock:Digital", WidgetKind::clock, "analog"},
        {"pelvane-widget:clock", std::nullopt, ""},
        {"pelvane-widget:clock:digital:extra", std::nullopt, ""},
        {"pelvane-widget:", std::nullopt, ""},
        {"pelvane-widget:Clock:digital", std::nullopt, ""},
        {"clock:digital", std::nullopt, ""},
        {"Pelvane-widget:clock:digital", std::nullopt, ""},
        {" pelvane-widget:clock:digital", std::nullopt, ""},
        {"6F1C3E2A-1B5B-4C11-9E43-4B5E0E1D2C3F", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = WidgetDrag::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.kind.has_value());
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->kind, *c.kind);
        EXPECT_EQ(parsed->style, style(*c.kind, QString::fromUtf8(c.style)));
        EXPECT_EQ(parsed->style.id, QString::fromUtf8(c.style));
    }
}
