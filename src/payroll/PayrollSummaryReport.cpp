// The summary of payroll and the obligation request: letter paper, one payroll each.

#include "core/Money.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollReport.h"
#include "report/DocumentParts.h"

using namespace report;

namespace PayrollCompanionDocuments {

namespace {

// Escapes the text before wrapping it, because the result is spliced into rich-text strings. A
// name holding "&" or "<" then prints as written.
QString bold(const QString &text)
{
    return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

// Builds one detail row under the keys that the detail band's field() reads. The "Less" heading
// passes a null amount, so its row carries no figure.
QVariantMap line(const QString &label, const QVariant &amount, bool strong = false)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("strong"), strong}};
}

// Body lines in their order: contracts before deductions, "Less" when anything is deducted,
// withholding, SSS, Pag-IBIG and Philhealth lines, so that the page foots to "TOTAL".
std::vector<QVariantMap> summaryLines(const Support &s)
{
    // Deduction lists hold only nonzero amounts, because add() filters them. Example: two
    // contracts, with SSS 500.00 on the first only, give four rows: both contracts, "Less", then
    // the first contract's SSS line.
    std::vector<QVariantMap> rows;
    for (const ContractLine &c : s.contracts)
        rows.push_back(line(c.label, c.amount));
    // With no deductions at all, the page lists only the contract lines and no "Less" heading.
    if (s.deductions != 0)
        rows.push_back(line(QStringLiteral("Less"), QVariant()));
    // The group order is fixed: withholding, SSS, Pag-IBIG, then Philhealth. Within each group,
    // lines keep the contract order that support() read.
    for (const auto *lines : {&s.withholding, &s.sss, &s.pagIbig, &s.philhealth})
        for (const ContractLine &c : *lines)
            rows.push_back(line(c.label, c.amount));
    return rows;
}

// The band is 128 points high: a title block, then column heads from y 78, 48 high. The detail
// band's label (x 6–240) falls in "Name" and its amount (x 300–376) in "AMOUNT OF ROLLS".
void summaryHeader(Band &h, const Support &s, qreal w)
{
    h.setHeight(128);
    h.text(0, 0, 200, 10, "General Form No. 38 (A)").size(7);
    h.text(0, 10, 200, 10, "Revised April 1985").size(7);
    h.text(0, 24, w, 14, "SUMMARY OF PAYROLL").center().bold().size(12);
    h.text(0, 40, w, 12, "Bureau/Provincial/City of Brelos, Vandelor").center();
    h.text(0, 58, 50, 12, "Period:");
    h.text(50, 58, 260, 12, s.period).bold();
    h.text(320, 58, 60, 12, "Project:");
    const qreal top = 78;
    // Every column head shares the same top and height, is framed, and is centred both ways in
    // 7-point type.
    const auto head = [&](qreal x, qreal width, const char *text) {
        h.text(x, top, width, 48, text).center().middle().size(7).frame();
    };
    head(0, 240, "Name");
    head(240, 60, "SHEET\nNUMBER OF\nROLLS");
    head(300, 80, "AMOUNT OF\nROLLS");
    head(380, 80, "AMOUNT PAID\nROLLS");
    // The last column takes whatever width remains after x 460, so it stretches with the margins.
    head(460, w - 460, "TRANSFERRED TO\nSUPPLEMENTAL\nVOUCHERS");
}

// Draws the four certificates A–D inside the summary band, starting at top. The signature names
// sit right-aligned in a 260-point column between the paragraphs.
void certificates(Band &b, const Support &s, qreal w, qreal top)
{
    // s.amounts is the net total after deductions. It is formatted once and used in certificates B
    // and C.
    const QString amount = bold(Money::format(s.amounts));
    // These strings are HTML, which is why "&amp;" is written out. monYear is escaped, and dayText
    // is escaped inside bold().
    const QString texts[] = {
        bold(QStringLiteral("A.) ")) +
            QStringLiteral("I CERTIFY that attached payroll a summary of which appears hereon are "
                           "correct and just and that services were rendered my direction and "
                           "approve the payment there of this ") +
            bold(s.dayText) + QStringLiteral(" thereof."),
        bold(QStringLiteral("B.) ")) +
            QStringLiteral("I CERTIFY that my official oath that the attached payrolls, a summary "
                           "of which appears hereon, are to be of my knowledge &amp; beliefs "
                           "&amp; correct the same being chargeable to the appropiate set aside "
                           "thereof. I FURTHER CERTIFY that payment of ") +
            amount + QStringLiteral(" for the period of ") + s.monYear.toHtmlEscaped(),
        bold(QStringLiteral("C.) ")) +
            QStringLiteral("I CERTIFY that this voucher has been Pre-audited the same way be paid "
                           "in the amount of ") +
            amount +
            QStringLiteral(" in cash and in check provided there is a sufficient fund to cover "
                           "the payment."),
        bold(QStringLiteral("D.) ")) +
            QStringLiteral("To be accomplished and when payrolls was made without pre-audited.")};
    // Each certificate with its signature block below it, clear of the next one.
    const qreal at[] = {0, 60, 136, 170};
    // Each paragraph is 30 points high at top plus its offset. The charge head's block (34–54)
    // sits between A and B (60), and accounting's (100–130) sits before C (136).
    for (int i = 0; i < 4; ++i)
        b.richText(0, top + at[i], w, 30,
                   QStringLiteral("<p align=\"justify\">") + texts[i] + QStringLiteral("</p>"))
            .family(QStringLiteral("Liberation Sans"))
            .size(9);
    b.text(w - 260, top + 34, 260, 10, s.chargeHead.fullname).center().bold().size(8);
    b.text(w - 260, top + 44, 260, 10, s.chargeHead.designations).center().size(7.5);
    b.text(w - 260, top + 100, 260, 10, s.accounting.fullname).center().bold().size(8);
    b.text(w - 260, top + 110, 260, 10, s.accounting.positions).center().size(7.5);
    b.text(w - 260, top + 120, 260, 10, s.accounting.designations).center().size(7.5);
}

} // namespace

// Body rows are contract amounts before deductions, then the deduction lines. TOTAL prints
// s.amounts, which is net, so it equals the contracts minus the deductions that support() summed.
ReportLayout summary(const Support &s)
{
    Report r;
    r.page = PageSetup(Paper::Letter, Orientation::Portrait).margins(mm(12));
    r.title = QStringLiteral("Summary of Payroll ") + s.number;
    r.font = Font::sans(8.5);
    // This is read after the page and margins are set, so every x position in the layout follows
    // the paper width.
    const qreal w = r.bandWidth();
    summaryHeader(r.pageHeader, s, w);
    r.detail.setHeight(14);
    r.detail.text(6, 0, 234, 14, field(QStringLiteral("label"))).middle().elide();
    r.detail.text(300, 0, 76, 14, field(QStringLiteral("amount"), PayrollReport::money()))
        .right()
        .middle();
    // The band is 260 points high: TOTAL at y 4, then the certificates from y 30. The last
    // paragraph starts at 30 + 170 = 200 and ends by 230.
    r.summary.setHeight(260);
    r.summary.text(6, 4, 234, 14, "TOTAL").bold();
    r.summary.text(300, 4, 76, 14, Money::format(s.amounts)).right().bold();
    certificates(r.summary, s, w, 30);
    r.pageFooter.setHeight(40);
    r.pageFooter.text(0, 0, 20, 12, "P");
    r.pageFooter.text(20, 0, 300, 12, "Credit entry may be made in cash in the amount.");
    r.pageFooter.text(0, 14, 300, 12, "Provincial / City/ Bureau/ Auditor");
    r.pageFooter.text(w - 200, 14, 200, 12, "City Auditor").center();
    // Row order is exactly the vector order from summaryLines().
    return r.layout(MapRows(summaryLines(s)));
}

// The whole form is one 520-point title band with no detail rows. It shows amounts_noless, the
// total before deductions, not the net. honorarium changes only the wording of the particulars.
ReportLayout obligationRequest(const Support &s, bool honorarium)
{
    Report r;
    r.page = PageSetup(Paper::Letter, Orientation::Portrait).margins(mm(12));
    r.title = QStringLiteral("Obligation Request ") + s.number;
    r.font = Font::sans(9);
    const qreal w = r.bandWidth();
    Band &b = r.titleBand;
    b.setHeight(520);
    // The form's own city line ("City of Brelos", not the letterhead's capitals) follows.
    b.text(0, 0, w, 12, parts::kRepublic).center();
    b.text(0, 12, w, 12, parts::kProvince).center();
    b.text(0, 24, w, 12, "City of Brelos").center();
    b.text(0, 42, w, 16, "OBLIGATION REQUEST").center().bold().size(12);
    b.text(0, 66, 70, 14, "Payee").frame();
    b.text(70, 66, w - 70, 14, s.leadName).bold().frame();
    b.text(0, 80, 70, 14, "Office").frame();
    b.text(70, 80, w - 70, 14, s.officename).frame();
    b.text(0, 94, 70, 14, "Address").frame();
    b.text(70, 94, w - 70, 14, "City of Brelos, Vandelor").frame();
    // Six edges bound five columns. The last edge is w, so the Amount column is w − 460 wide,
    // which matches the width used below.
    const qreal cols[] = {0, 80, 300, 380, 460, w};
    const char *heads[] = {"Responsibility\nCenter", "PARTICULARS", "F.P.P", "Account\nCode",
                           "Amount"};
    for (int i = 0; i < 5; ++i)
        b.text(cols[i], 114, cols[i + 1] - cols[i], 26, heads[i]).center().middle().bold().frame();
    const QString particulars =
        (honorarium ? QStringLiteral("To obligation of honorarium for the services renderd for "
                                     "the months of ")
                    : QStringLiteral("To obligation of salaries for the services renderd for "
                                     "the months of ")) +
        bold(s.period) + QStringLiteral(" in the amount of . . .");
    // The body cells span y 140–300, 160 points high, and the Total row sits directly under them
    // at 300.
    b.text(cols[0], 140, 80, 160, s.office_code).center().frame();
    // The rich text is inset 4 points inside the PARTICULARS cell. The empty framed text on the
    // next line draws that cell's border, since the rich text is drawn without a frame.
    b.richText(cols[1] + 4, 144, 212, 60, particulars);
    b.text(cols[1], 140, 220, 160, QString()).frame();
    // wrap(false) keeps the charge description on one line within the 80-point column.
    b.text(cols[2], 140, 80, 160, s.description).center().wrap(false).frame();
    b.text(cols[3], 140, 80, 160, s.charge_code).center().frame();
    b.text(cols[4], 140, w - 460, 160, Money::format(s.amounts_noless)).right().pad(4).frame();
    b.text(cols[3], 300, 80, 14, "Total").center().bold().frame();
    b.text(cols[4], 300, w - 460, 14, Money::format(s.amounts_noless))
        .right()
        .bold()
        .pad(4)
        .frame();
    const qreal half = w / 2;
    b.text(0, 330, 20, 12, "A.").bold();
    b.box(20, 332, 8, 8);
    b.text(
        32, 330, half - 40, 24,
        "Charges to appropriation/ allotment necessary,\nlawful and under my direct supervision");
    b.text(32, 356, half - 40, 12, "Supporting documents valid, proper and legal");
    b.text(half, 330, 20, 12, "B.").bold();
    b.box(half + 20, 332, 8, 8);
    b.text(half + 32, 330, half - 40, 12, "Existence of available appropriation");
    // Draws two identical signature blocks side by side: the requesting office at x 0 and the
    // budget unit at half width. Each tuple carries the block's x, its signatory and its caption.
    for (const auto &[x, who, caption] :
         {std::tuple{0.0, &s.requesting, "Head, Requesting Office/ Authorized Representative"},
          std::tuple{half, &s.budget, "Head, Budget Unit/ Authorized Representative"}}) {
        b.text(x, 390, 60, 12, "Signature");
        b.text(x + 60, 410, half - 70, 12, who->fullname).center().bold();
        b.text(x, 426, 60, 12, "Position");
        b.text(x + 60, 426, half - 70, 12, who->positions).center();
        b.text(x + 60, 440, half - 70, 12, caption).center().size(7.5);
        b.text(x, 460, 60, 12, "Date");
    }
    // An empty row source, because everything on this form lives in the title band.
    return r.layout(MapRows(std::vector<QVariantMap>{}));
}

} // namespace PayrollCompanionDocuments
