#pragma once

// The documents are read back with independent programs (poppler's pdftotext, pdfdetach, pdfinfo,
// pdffonts, pdftoppm; the qpdf tool). Where one is not installed (a Windows machine, Wine) the
// test that needs it is skipped and says which: scripts/setup.sh installs them on Debian.

#include <QStandardPaths>
#include <QtTest>
#include <initializer_list>

#define HW_SKIP_WITHOUT_TOOLS(...)                                                                   \
    do {                                                                                             \
        for (const char *hw_tool : std::initializer_list<const char *>{__VA_ARGS__})                 \
            if (QStandardPaths::findExecutable(QLatin1String(hw_tool)).isEmpty())                    \
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (poppler-utils, qpdf)")         \
                                     .arg(QLatin1String(hw_tool))));                                 \
    } while (false)
