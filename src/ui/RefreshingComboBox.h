#pragma once

#include <QComboBox>
#include <functional>

// A drop-down list that brings its items up to date each time it drops down (lists of offices
// or charges that another screen may have changed meanwhile).
class RefreshingComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // Called just before the list opens.
    std::function<void()> beforePopup;

    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};
