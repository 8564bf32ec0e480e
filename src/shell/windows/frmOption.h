#pragma once

#include <QDialog>

class QCheckBox;
struct FlagSetting;

// "オプション": the two options of the Setting section, each written as soon as its
// box is clicked.
class frmOption : public QDialog
{
    Q_OBJECT

public:
    explicit frmOption(const QString &settingsPath, QWidget *parent = nullptr);

private:
    QCheckBox *addOption(int index, const FlagSetting &setting, const QString &caption);

    QString m_settingsPath;
};
