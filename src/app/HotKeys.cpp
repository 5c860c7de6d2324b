/*
 * Grabs the number keys for the Docks there are, logs a refused key once, and hands each press to
 * the callback set at that moment, if there is one.
 */
#include "app/HotKeys.h"

#include "platform/NumberHotKeys.h"
#include "platform/SystemLog.h"

#include <algorithm>

namespace pelvane {

HotKeys::HotKeys(NumberHotKeys& keys, QObject* parent)
    : QObject(parent)
    , m_keys(keys)
{
    connect(&m_keys, &NumberHotKeys::pressed, this, [this](int number) {
        if (m_onPress)
            m_onPress(number);
    });
}

void HotKeys::registerKeys(qsizetype count)
{
    // Released first, so going from five Docks to three frees 4 and 5. A count of 12 grabs 1 to 9,
    // and 0 grabs none.
    m_keys.releaseAll();
    QList<int> numbers;
    for (int number = 1; number <= std::min<qsizetype>(count, maximumKeys); ++number)
        numbers.append(number);
    const QList<int> refused = m_keys.grab(numbers);
    for (int number : std::as_const(numbers)) {
        if (!refused.contains(number)) {
            // Forgotten once granted, so a later refusal is logged anew.
            m_reported.remove(number);
        } else if (!m_reported.contains(number)) {
            // Once, not after every change of the layout: the key is tried again each time.
            m_reported.insert(number);
            SystemLog::shared().write(
                QStringLiteral("pelvane: could not take control-alt-%1: another program holds it")
                    .arg(number));
        }
    }
}

} // namespace pelvane
