/*
 * Keeps the used positive IDs in a set and a cursor at the lowest free one.
 */
#include "store/idallocator.h"

void IdAllocator::reset(const QList<qint64> &usedIds)
{
    m_used.clear();
    m_used.reserve(usedIds.size());
    for (qint64 id : usedIds) {
        if (id >= 1)
            m_used.insert(id);
    }
    m_lowestFree = 1;
    advance();
}

void IdAllocator::taken(qint64 id)
{
    if (id < 1)
        return;
    m_used.insert(id);
    if (id == m_lowestFree)
        advance();
}

void IdAllocator::released(qint64 id)
{
    // Releasing held ID 2 from {1,2,4} moves next from 3 back to 2.
    if (m_used.remove(id) && id < m_lowestFree)
        m_lowestFree = id;
}

void IdAllocator::advance()
{
    while (m_used.contains(m_lowestFree))
        ++m_lowestFree;
}
