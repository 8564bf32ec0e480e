#include "shell/browserwindowset.h"

BrowserWindowSet::BrowserWindowSet()
{
    m_loaded[0] = true;
    resetStates();
}

bool BrowserWindowSet::exists(int index) const
{
    return m_loaded.count(index) > 0;
}

int BrowserWindowSet::highestIndex() const
{
    return m_loaded.rbegin()->first;
}

int BrowserWindowSet::nextFreeIndex() const
{
    const int upper = highestIndex();
    for (int n = 1; n <= upper + 1; ++n)
        if (!exists(n))
            return n;
    return upper + 1;
}

void BrowserWindowSet::load(int index)
{
    m_loaded[index] = true;
    while (m_states.size() <= index)
        m_states.append(BrowserWindowState());
}

void BrowserWindowSet::unload(int index)
{
    if (index != 0)
        m_loaded.erase(index);
}

int BrowserWindowSet::count() const
{
    return int(m_loaded.size()) - 1;
}

QList<int> BrowserWindowSet::loadedWindows() const
{
    QList<int> windows;
    for (const auto &[index, loaded] : m_loaded)
        if (index > 0)
            windows.append(index);
    return windows;
}

BrowserWindowState &BrowserWindowSet::state(int index)
{
    while (m_states.size() <= index)
        m_states.append(BrowserWindowState());
    return m_states[index];
}

void BrowserWindowSet::resetStates()
{
    m_states = {BrowserWindowState()};
}

int BrowserWindowSet::mostRecentlyActivated() const
{
    for (int index : m_activation)
        if (exists(index))
            return index;
    // Windows that no refresh has listed yet follow in index order, as the next refresh
    // would list them; -1 only when no window is left.
    const QList<int> windows = loadedWindows();
    return windows.isEmpty() ? -1 : windows.first();
}

void BrowserWindowSet::refreshRows()
{
    QList<int> rows;
    for (int index : std::as_const(m_rows))
        if (index > 0 && exists(index))
            rows.append(index);
    for (int index : loadedWindows())
        if (!rows.contains(index))
            rows.append(index);
    m_rows = rows;
}

void BrowserWindowSet::refreshActivationOrder(int current)
{
    m_activation.removeIf([this](int index) { return !exists(index); });
    for (int index : loadedWindows())
        if (!m_activation.contains(index))
            m_activation.append(index);
    if (m_activation.removeOne(current))
        m_activation.prepend(current);
}

int FitTabWidth(int width, int count)
{
    int fitting = count;
    for (int k = 1; k <= count; ++k) {
        if (width / k < 1300) {
            fitting = k - 1;
            break;
        }
    }
    return fitting > 0 ? (width - 500) / fitting : 0;
}
