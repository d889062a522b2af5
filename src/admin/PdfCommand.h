#pragma once

#include <QStringList>
#include <QTextStream>

// talvoro-admin pdf DOCUMENT WORDS... FILE.pdf: renders a printed document without a display,
// page for page as the program prints it, for archiving and checks. The documents are the ones
// the subsystems register (report/DocumentRegistry.h); `pdf --list` names them, one per line
// with a tab and its description, and `pdf --help` prints every document's usage.
//
// args are the words after "pdf". Returns 0 when the file was written, 1 with a one-line error
// on err when the document cannot be found or written, 2 for a usage error (an unknown document
// included).
//
// Laying text out needs fonts, so the process must run a QGuiApplication (the "offscreen"
// platform is enough); under a bare QCoreApplication the command fails with a message.
int pdfCommand(const QStringList &args, QTextStream &out, QTextStream &err,
               const QString &configPath);
