#pragma once

#include <QDialog>

class QLineEdit;

// "ランダム文字列の作成": proposes a random text for a new user ID or password, which
// the user may edit and copy to the clipboard. Nothing is stored.
class frmEncryption : public QDialog
{
    Q_OBJECT

public:
    explicit frmEncryption(QWidget *parent = nullptr);

    // cmdAutoPass: a new proposal replaces the box's text.
    void MakeProposal();
    // Command2: the box's text as it stands, edits included, onto the clipboard.
    void CopyProposal();

private:
    QLineEdit *m_txtAutoPass = nullptr;
};
