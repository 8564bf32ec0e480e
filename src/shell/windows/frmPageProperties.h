#pragma once

#include "shell/pageproperties.h"

#include <QDialog>

// "プロパティ": the title, address, type, size, encoding and date of the shown page.
class frmPageProperties : public QDialog
{
    Q_OBJECT

public:
    explicit frmPageProperties(const PageProperties &properties, QWidget *parent = nullptr);
};
