#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The address bar history editor "アドレスバーの履歴編集": urlhistory.txt as text,
// saved as typed.
class frmEditURLHistory : public QDialog
{
    Q_OBJECT

public:
    explicit frmEditURLHistory(const QString &historyPath, QWidget *parent = nullptr);

    // "保存(&S)": writes the text box to the file as it is, then beeps.
    void Save();
    // "再読込み(&R)": shows the file's lines when it exists.
    void Reload();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *addButton(const QString &name, const QString &caption, int left);

    QString m_path;
    QPlainTextEdit *m_txtURLList = nullptr;
};
