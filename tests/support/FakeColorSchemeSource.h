/*
 * Holds a colour scheme preference in memory and signals listeners only when a set value differs.
 */
#pragma once

#include "platform/ColorSchemeSource.h"

namespace pelvane {

// A desktop preference the test sets.
class FakeColorSchemeSource final : public ColorSchemeSource {
public:
    Preference preference() const override { return m_preference; }
    void setPreference(Preference preference)
    {
        if (preference == m_preference)
            return;
        // Stored before the signal, so a directly connected slot reading preference() gets the new
        // value.
        m_preference = preference;
        emit preferenceChanged();
    }

private:
    Preference m_preference = Preference::none;
};

} // namespace pelvane
