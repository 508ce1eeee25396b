'use strict';
require('./golden_scenes').goldenTests(['single_choice_2400', 'multiple_choice_2410', 'drag_drop_4200', 'picture_drop_7310', 'gap_text_6520']);
