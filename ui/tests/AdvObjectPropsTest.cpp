// The advanced object properties dialog: values, enabled boxes, the render-view rules and the offset.
