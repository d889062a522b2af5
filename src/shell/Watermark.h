#pragma once

class QLabel;
class QWidget;

// The faint seal shown at the lower right over every working screen.
namespace Watermark {

QLabel *create(QWidget *parent);

} // namespace Watermark
