#include "app/windows/qtuiservices.h"
#include "app/windows/qttranslations.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

Q_DECLARE_METATYPE(UiServices::Buttons)
Q_DECLARE_METATYPE(UiServices::Answer)
Q_DECLARE_METATYPE(UiServices::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {
// Runs `act` on the modal dialog once it is shown; a dialog that a failed check left
// open is rejected so that the test goes on.
template <typename Dialog>
void whenShown(std::function<void(Dialog *)> act)
{
    QTimer::singleShot(0, [act] {
        Dialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown)
            return;
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
}

class TestQtUiServices : public QObject
{
    Q_OBJECT

    QtUiServices services;

private slots:
    void messageBoxShowsAndAnswers_data()
    {
        QTest::addColumn<UiServices::Icon>("icon");
        QTest::addColumn<QMessageBox::Icon>("qtIcon");
        QTest::addColumn<UiServices::Buttons>("buttons");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("shown");
        QTest::addColumn<QMessageBox::StandardButton>("click");
        QTest::addColumn<UiServices::Answer>("answer");

        using B = UiServices::Buttons;
        using A = UiServices::Answer;
        using I = UiServices::Icon;
        QTest::newRow("ok") << I::Information << QMessageBox::Information << B::Ok
                            << QList{QMessageBox::Ok} << QMessageBox::Ok << A::Ok;
        QTest::newRow("ok/cancel, cancel") << I::Warning << QMessageBox::Warning << B::OkCancel
                                           << QList{QMessageBox::Ok, QMessageBox::Cancel} << QMessageBox::Cancel << A::Cancel;
        QTest::newRow("yes/no, no") << I::Question << QMessageBox::Question << B::YesNo
                                    << QList{QMessageBox::Yes, QMessageBox::No} << QMessageBox::No << A::No;
        QTest::newRow("yes/no/cancel, yes") << I::Critical << QMessageBox::Critical << B::YesNoCancel
                                            << QList{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}
                                            << QMessageBox::Yes << A::Yes;
        QTest::newRow("retry/cancel, retry") << I::None << QMessageBox::NoIcon << B::RetryCancel
                                             << QList{QMessageBox::Retry, QMessageBox::Cancel} << QMessageBox::Retry << A::Retry;
    }

    void messageBoxShowsAndAnswers()
    {
        QFETCH(UiServices::Icon, icon);
        QFETCH(QMessageBox::Icon, qtIcon);
        QFETCH(UiServices::Buttons, buttons);
        QFETCH(QList<QMessageBox::StandardButton>, shown);
        QFETCH(QMessageBox::StandardButton, click);
        QFETCH(UiServices::Answer, answer);

        const QString text = QStringLiteral("一行目\r\n二行目");
        const QString title = QStringLiteral("確認");
        whenShown<QMessageBox>([&](QMessageBox *box) {
            QCOMPARE(box->text(), text);
            QCOMPARE(box->windowTitle(), title);
            QCOMPARE(box->icon(), qtIcon);
            QList<QMessageBox::StandardButton> actual;
            for (QAbstractButton *b : box->buttons())
                actual.append(box->standardButton(b));
            std::sort(actual.begin(), actual.end());
            QList<QMessageBox::StandardButton> expected = shown;
            std::sort(expected.begin(), expected.end());
            QCOMPARE(actual, expected);
            QCOMPARE(box->defaultButton(), box->button(shown.first()));
            box->button(click)->click();
        });
        QCOMPARE(services.messageBox(text, title, icon, buttons), answer);
    }

    // A question whose safe answer is No: Enter or closing the box must not say Yes.
    void yesNoWithNoAsTheDefault()
    {
        whenShown<QMessageBox>([](QMessageBox *box) {
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            QVERIFY(box->button(QMessageBox::Yes));
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(services.messageBox(QStringLiteral("入力しますか？"), QStringLiteral("確認"), UiServices::Icon::Question,
                                     UiServices::Buttons::YesNoDefaultNo),
                 UiServices::Answer::No);
        whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
        QCOMPARE(services.messageBox(QStringLiteral("入力しますか？"), QStringLiteral("確認"), UiServices::Icon::Question,
                                     UiServices::Buttons::YesNoDefaultNo),
                 UiServices::Answer::Yes);
    }

    // Messages often carry a page title or a site name: shown as text, never as markup.
    void messageBoxShowsMarkupAsText()
    {
        const QString text = QStringLiteral("「<img src=file:///etc/passwd>」を削除しますか？");
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            format = box->textFormat();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                format = label->textFormat();
                shown = label->text();
            }
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(services.messageBox(text, QStringLiteral("確認"), UiServices::Icon::Question, UiServices::Buttons::Ok),
                 UiServices::Answer::Ok);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }

    // The program's texts tell the user to press 【キャンセル】: the real box must say so too.
    void standardButtonsSpeakJapanese()
    {
        QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
        QString ok, cancel;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            ok = box->button(QMessageBox::Ok)->text();
            cancel = box->button(QMessageBox::Cancel)->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(services.messageBox(QStringLiteral("よろしいですか？"), QStringLiteral("確認"),
                                     UiServices::Icon::Question, UiServices::Buttons::OkCancel),
                 UiServices::Answer::Cancel);
        QCOMPARE(cancel.remove(QLatin1Char('&')), QStringLiteral("キャンセル"));
        QCOMPARE(ok.remove(QLatin1Char('&')), QStringLiteral("OK"));
    }

    void inputBoxGivesTextOrNothing_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }

    void inputBoxGivesTextOrNothing()
    {
        QFETCH(bool, accept);
        whenShown<QInputDialog>([&](QInputDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("名前"));
            QCOMPARE(dialog->labelText(), QStringLiteral("新しい名前"));
            QCOMPARE(dialog->textValue(), QStringLiteral("既定"));
            dialog->setTextValue(QStringLiteral("入力"));
            accept ? dialog->accept() : dialog->reject();
        });
        const std::optional<QString> result =
            services.inputBox(QStringLiteral("新しい名前"), QStringLiteral("名前"), QStringLiteral("既定"));
        QCOMPARE(result.has_value(), accept);
        if (accept)
            QCOMPARE(*result, QStringLiteral("入力"));
    }

    void keyStrokesPasteAndMoveTheFocus()
    {
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *second = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);

        services.clearClipboard();
        QCOMPARE(services.clipboardText(), QString());
        services.setClipboardText(QStringLiteral("貼り付け"));
        QVERIFY(!QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("x-kde-passwordManagerHint")));
        services.setClipboardSecret(QStringLiteral("貼り付け"));
        // The value stays pasteable as text; the hint tells clipboard managers to keep no copy.
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("貼り付け"));
        QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
                 QByteArray("secret"));
        services.sendKeys(QStringLiteral("^v{TAB}ab{BS}c"));

        QCOMPARE(first->text(), QStringLiteral("貼り付け"));
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(second->text(), QStringLiteral("ac"));
    }

    void waitCursorCallsNest()
    {
        QVERIFY(!QApplication::overrideCursor());
        services.setWaitCursor(true);
        services.setWaitCursor(true);
        services.setWaitCursor(false);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        services.setWaitCursor(false);
        QVERIFY(!QApplication::overrideCursor());
        // An unmatched "off" must not take away a cursor someone else set.
        QApplication::setOverrideCursor(Qt::CrossCursor);
        services.setWaitCursor(false);
        QVERIFY(QApplication::overrideCursor());
        QApplication::restoreOverrideCursor();
    }
};

QTEST_MAIN(TestQtUiServices)
#include "tst_qtuiservices.moc"
