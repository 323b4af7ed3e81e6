#pragma once

#include "ui/common/ConstrainedForm.h"

// The link extraction dialog: pulls the marketplace's product links out of pasted text or HTML.
class TExtractInputForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TExtractInputForm(QWidget* parent = nullptr);
};

extern TExtractInputForm* ExtractInputForm;
