#pragma once

#include <QString>
#include <QStringList>

// The alias table "ita.txt": each line names a value name and then the field names that
// web sites use for it, every name followed by a comma ("zip3,zip01,zip1,").

// The file the form filling reads: "ita.txt" in the base folder when there is one, else
// the one installed with the program (share/vendrasel beside bin/), else the table
// compiled into the program.
QString FieldAliasTablePath();

// The lines of the table file, read afresh; empty when the file is missing or empty.
QStringList ReadFieldAliasTable(const QString &path = FieldAliasTablePath());

// The value name of the first line that lists the field name between commas (compared
// as plain text, letter case included); "" when no line does or the name is empty.
QString LookUpFieldAlias(const QString &fieldName, const QStringList &table);
