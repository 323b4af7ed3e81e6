#pragma once

#include "ui/common/ConstrainedForm.h"

// The filter editor of a result grid: shows, edits, applies, saves and loads a grid's column filters.
// Stays on top of the other windows.
class TFilterForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TFilterForm(QWidget* parent = nullptr);
};

extern TFilterForm* FilterForm;
