/*
 * Builds the child controls first, then runs the initialisation handler.
 */
#include "Query.h"

Query::Query(QWidget* parent) : UserControl(parent)
{
    CreateChildren();
    UserControl_Initialize();
}

Query::~Query() = default;
