/*
 * Draws the payroll's closing band: three certificates side by side, each kBlock wide with a
 * 5-unit gap, and then a note across the full width. Certificate 1 carries the office head,
 * certificate 2 the approver, and certificate 3 a blank signature line for the disbursing officer.
 * The names of certificates 1 and 2 appear only on the first and last pages.
 */
#include "payroll/PayrollFooter.h"

#include "payroll/PayrollReport.h"

using namespace report;

namespace PayrollReport {

namespace {

constexpr qreal kBlock = 290; // each certificate's width

void lines(Band &f, qreal x, qreal y, const QStringList &texts)
{
    // Lines are 9 apart and 8 narrower than the block, so a block's third line sits at y + 18.
    for (int i = 0; i < texts.size(); ++i)
        f.text(x, y + i * 9, kBlock - 8, 9, texts.at(i)).size(6.5);
}

void names(Band &f, qreal x, qreal y, const QStringList &texts)
{
    // The first name line is the person, bold and at 7, and the position and designation follow in
    // plain 6.5.
    const Predicate shown = onFirstAndLastPage();
    for (int i = 0; i < texts.size(); ++i)
        f.text(x, y + i * 9, kBlock - 8, 9, texts.at(i))
            .center()
            .size(i == 0 ? 7 : 6.5)
            .bold(i == 0)
            .visibleWhen(shown);
}

} // namespace

void payrollFooter(Band &f, const PayrollDocument &d, qreal w)
{
    f.setHeight(130);
    lines(
        f, 0, 4,
        {QStringLiteral("1. I HEREBY CERTIFY that each person whose name appears"),
         QStringLiteral("on this roll rendered services as indicated and for the time started.")});
    names(f, 0, 50, {d.head.fullname, d.head.positions, d.head.designations});
    lines(f, kBlock + 5, 4,
          {QStringLiteral("2. I HEREBY CERTIFY that this roll is correct; every person whose name"),
           QStringLiteral(
               "appears hereon rendered services for the time and that at the rate stated,"),
           QStringLiteral("under my general supervision and I approved payment for this roll.")});
    names(f, kBlock + 5, 50, {d.approver.fullname, d.approver.positions});
    const qreal x3 = 2 * (kBlock + 5);
    lines(f, x3, 4,
          {QStringLiteral("3. I CERTIFY on my official oath that I have this ______ day of ______"),
           QStringLiteral("paid in cash to each man whose name"),
           QStringLiteral("appears on the above roll, the same amount set opposite his name, he"),
           QStringLiteral("having presented himself, established his identity, and affixed his"),
           QStringLiteral("signature or thumbmark on the space provided therefore. Unpaid"),
           QStringLiteral("services are indicated by red ink through the column \"Amount Paid\"")});
    f.text(x3, 62, kBlock - 8, 9, "Special Disbursing Officer, Paymaster").center().size(6.5);
    f.text(x3, 71, kBlock - 8, 9, "or Municipal/City treasurer").center().size(6.5);
    // The signature rule sits just above the officer's title, inset 40 on the left and 48 on the
    // right of the third block.
    f.line(x3 + 40, 61, x3 + kBlock - 48, 61);
    f.text(0, 96, 24, 9, "Note:").bold().size(6.5);
    f.text(26, 96, w - 26, 30, kNote).size(6).wrap(false);
}

} // namespace PayrollReport
