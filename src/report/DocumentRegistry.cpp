/*
 * Keeps every DocumentEntry in one function-local vector that add appends to, and answers lookups
 * from that vector. printable and find consider only entries that have both a name and a layout
 * function. Sample lookups walk every entry's samples, including screen-only entries. All
 * registration must finish before any lookup, because printable hands out pointers into the
 * vector, and a later push_back may reallocate it.
 */
#include "report/DocumentRegistry.h"

#include "report/ReportOutput.h"

#include <algorithm>

namespace report::DocumentRegistry {
namespace {

// Filled while the program loads, read afterwards: no lock needed.
std::vector<DocumentEntry> &entries()
{
    static std::vector<DocumentEntry> registry;
    return registry;
}

// Returns the first match in registration order, so a later sample with the same name is never
// reached.
const DocumentSample *findSample(const QString &name)
{
    for (const DocumentEntry &entry : entries()) {
        for (const DocumentSample &sample : entry.samples) {
            if (sample.name == name)
                return &sample;
        }
    }
    return nullptr;
}

} // namespace

void add(DocumentEntry entry)
{
    entries().push_back(std::move(entry));
}

std::vector<const DocumentEntry *> printable()
{
    std::vector<const DocumentEntry *> out;
    for (const DocumentEntry &entry : entries()) {
        if (!entry.name.isEmpty() && entry.layout)
            out.push_back(&entry);
    }
    // Sorts by QString's operator<, which compares UTF-16 code units, so uppercase names sort
    // before lowercase ones.
    std::sort(out.begin(), out.end(),
              [](const DocumentEntry *a, const DocumentEntry *b) { return a->name < b->name; });
    return out;
}

// Searches only the printable list, so an entry with a matching name but no layout function yields
// nullptr.
const DocumentEntry *find(const QString &name)
{
    for (const DocumentEntry *entry : printable()) {
        if (entry->name == name)
            return entry;
    }
    return nullptr;
}

QStringList sampleNames()
{
    QStringList names;
    for (const DocumentEntry &entry : entries()) {
        for (const DocumentSample &sample : entry.samples)
            names.append(sample.name);
    }
    // Duplicate sample names are kept, and each appears once per registration.
    names.sort();
    return names;
}

QList<QImage> renderSample(const QString &name, TDataCon &con)
{
    const DocumentSample *sample = findSample(name);
    // Returns an empty list both for an unknown name and for a sample without a pages function.
    return sample && sample->pages ? sample->pages(con) : QList<QImage>();
}

QList<QImage> firstPages(const ReportLayout &layout, int count, int dpi)
{
    QList<QImage> pages;
    // The count is clamped to the layout's page count: a count of 2 on a 5-page layout renders
    // pages 0 and 1, and a count of 0 or less renders nothing.
    for (int page = 0; page < qMin(count, layout.pageCount()); ++page)
        pages.append(pageImage(layout, page, dpi));
    return pages;
}

} // namespace report::DocumentRegistry
