#pragma once

#include "report/ReportLayout.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDataCon;

// Every printed document of the program, registered by the subsystem that prints it when the
// program loads (as screens are), so that `talvoro-admin pdf` and the screenshot tool find them
// without knowing the subsystems:
//
//   static const report::DocumentRegistrar registrar([] {
//       report::DocumentRegistry::add({.name = "deployment-order", .description = ..., ...});
//   });
//
// A document reachable from the command line has a name (the word after "pdf"), a one-line
// description, its usage lines and how to lay it out from the words between its name and the
// output file. A document may also (or only) carry samples for the screenshot tool, named after
// the report template they show.
namespace report {

// The words do not fit the document: its usage is printed (exit status 2).
struct DocumentUsageError
{
};
// What the words name does not exist or cannot be printed (exit status 1, message on stderr).
struct DocumentNotFound
{
    QString message;
};

struct DocumentSample
{
    QString name; // the file name of its screenshots, e.g. "DeploymentOrderReport"
    // The first page or two of a sample on this database; empty when there is nothing to print.
    std::function<QList<QImage>(TDataCon &con)> pages;
};

struct DocumentEntry
{
    QString name;        // e.g. "deployment-order"; empty for a screen-only document
    QString description; // one line
    QString usage;       // e.g. "talvoro-admin pdf deployment-order NUMBER FILE.pdf"
    // How many words come between the name and the output file (minimum and maximum).
    int minWords = 0;
    int maxWords = 0;
    // Checks the words before a connection is opened; throws DocumentUsageError. Optional.
    std::function<void(const QStringList &words)> check;
    // Lays the document out from the words; throws DocumentUsageError, DocumentNotFound or the
    // database's errors.
    std::function<ReportLayout(TDataCon &con, const QStringList &words)> layout;
    std::vector<DocumentSample> samples;
};

namespace DocumentRegistry {

void add(DocumentEntry entry);
// The documents the command line can print, by name.
std::vector<const DocumentEntry *> printable();
const DocumentEntry *find(const QString &name);

// The screenshot tool's samples, by name.
QStringList sampleNames();
QList<QImage> renderSample(const QString &name, TDataCon &con);

// The first count pages of a layout as images, for a sample.
QList<QImage> firstPages(const ReportLayout &layout, int count, int dpi = 80);

} // namespace DocumentRegistry

// Registers a subsystem's documents when the program loads.
struct DocumentRegistrar
{
    explicit DocumentRegistrar(const std::function<void()> &registrar) { registrar(); }
};

} // namespace report
