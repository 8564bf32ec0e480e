#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private base folder for one test: VENDRASEL_HOME points at it while the object
// lives, then the previous value comes back.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // Ends with "/".
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
