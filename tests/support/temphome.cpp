#include "support/temphome.h"

#include <QFile>

TempHome::TempHome() : m_previous(qgetenv("VENDRASEL_HOME"))
{
    if (m_dir.isValid())
        qputenv("VENDRASEL_HOME", QFile::encodeName(m_dir.path()));
}

TempHome::~TempHome()
{
    if (m_previous.isNull())
        qunsetenv("VENDRASEL_HOME");
    else
        qputenv("VENDRASEL_HOME", m_previous);
}
