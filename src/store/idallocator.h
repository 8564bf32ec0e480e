#pragma once

#include <QList>
#include <QSet>

// The smallest positive ID that no row of one table holds, kept up to date as rows come
// and go, so that asking again after each insert costs no table scan.
class IdAllocator
{
public:
    // Starts over from the IDs the table holds now (any order; IDs below 1 are ignored).
    void reset(const QList<qint64> &usedIds);

    // The smallest free positive ID; taking it is up to taken().
    qint64 next() const { return m_lowestFree; }

    void taken(qint64 id);
    void released(qint64 id);

private:
    void advance();

    QSet<qint64> m_used;
    qint64 m_lowestFree = 1;
};
