#include "app/uiservices.h"

#include <QtGlobal>

namespace {
UiServices *g_services = nullptr;
}

UiServices &ui()
{
    Q_ASSERT_X(g_services, "ui()", "no user-interface services installed");
    return *g_services;
}

UiServices *installUi(UiServices *services)
{
    UiServices *previous = g_services;
    g_services = services;
    return previous;
}
