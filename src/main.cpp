#include "app/instancelock.h"
#include "app/uiservices.h"
#include "startup/windows/frmLogin.h"
#include "app/windows/qttranslations.h"
#include "app/windows/qtuiservices.h"
#include "startup/windows/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The browser engine shares its drawing contexts across threads.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("vendrasel"));
    QApplication::setApplicationName(QStringLiteral("vendrasel"));
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.vendrasel.Vendrasel"));
    // Pages and pictures live in the windows library; make sure they are registered.
    Q_INIT_RESOURCE(vendrasel);
    InstallQtTranslations(app);

    // A second instance ends at once, without a word.
    const auto instanceLock = LockSingleInstance();
    if (!instanceLock)
        return 0;

    QtUiServices services;
    installUi(&services);

    auto *login = new frmLogin;
    QObject::connect(login, &frmLogin::loggedIn,
                     [](int mode, const QByteArray &siteBookKey) { openUserWindow(mode, siteBookKey); });
    login->show();

    const int result = app.exec();
    installUi(nullptr);
    return result;
}
