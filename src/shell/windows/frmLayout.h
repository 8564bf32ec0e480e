#pragma once

#include <QDialog>
#include <QPixmap>

class QPushButton;

// The layout chooser "画面レイアウト": six preview pictures with the buttons
// "パターンA" to "パターンF" under them. It only chooses; the main window writes the
// choice and lays itself out again.
class frmLayout : public QDialog
{
    Q_OBJECT

public:
    explicit frmLayout(QWidget *parent = nullptr);

    // Shows the chooser modally with the current pattern marked ("→　" and the focus;
    // -1 marks none). Returns the pattern pressed, or -1 when closed otherwise.
    int GetEdit(int pattern);

    // The preview picture of a pattern: the panes in the arrangement the main window
    // uses, coloured and labelled.
    static QPixmap DrawPreview(int pattern, const QSize &size);

private:
    QPushButton *m_cmdPattern[6] = {};
    int m_chosen = -1;
};
